#include "system/ports.h"

namespace pictavo {

Ports& ports() {
    static Ports instance;
    return instance;
}

}  // namespace pictavo
