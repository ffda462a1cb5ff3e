/*
 * Keeps created objects in a vector indexed by slot, with the deleted slots in an ordered set so
 * the next creation reuses the lowest one.
 */
#include "core/pictures/wmf/wmf_object_table.h"

#include <algorithm>

#include "core/pictures/wmf/wmf_limits.h"

namespace pictavo::wmf::detail {

ObjectTable::ObjectTable(int declaredCount) {
    // The declared count only sizes the first reservation, clamped to 0 to 1024; the table still
    // grows up to kMaxObjects.
    objects_.reserve(size_t(std::clamp(declaredCount, 0, 1024)));
}

void ObjectTable::add(Object object) {
    if (!free_.empty()) {
        const int index = *free_.begin();
        free_.erase(free_.begin());
        objects_[size_t(index)] = std::move(object);
    } else if (objects_.size() < size_t(limits::kMaxObjects)) {
        objects_.push_back(std::move(object));
    }
}

void ObjectTable::remove(int index) {
    // Only a live slot is freed, so a repeated delete never lists a slot twice.
    if (!at(index)) return;
    objects_[size_t(index)] = std::monostate{};
    free_.insert(index);
}

const Object* ObjectTable::at(int index) const {
    if (index < 0 || size_t(index) >= objects_.size()) return nullptr;
    const Object& o = objects_[size_t(index)];
    return std::holds_alternative<std::monostate>(o) ? nullptr : &o;
}

}  // namespace pictavo::wmf::detail
