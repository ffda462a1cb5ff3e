#include "core/wmf/wmf_player.h"

namespace pictavo::wmf {

// Not written yet: every WMF reads as "not a picture" until the player lands.
std::optional<QSize> naturalSize(const QByteArray&, double) { return std::nullopt; }
std::optional<QImage> render(const QByteArray&, QSize, double) { return std::nullopt; }

}  // namespace pictavo::wmf
