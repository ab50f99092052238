/*
 * Detects a changed folder by comparison: Path() checks the linked text against cachedPath_ and
 * runs the hook on a difference.
 */
#include "coilcalc/TDataPath.h"

namespace zrv {

void TDataPath::SetPath(const std::string& path) {
    if (path != path_) path_ = path;
}

TDPComponent::TDPComponent(rtl::TComponent* owner) : rtl::TComponent(owner) {}

void TDPComponent::SetDataPath(TDataPath* dataPath) {
    if (dataPath == dataPath_) return;
    // cachedPath_ is left alone here, so a later Path() read can run the hook once more for the
    // new folder.
    dataPath_ = dataPath;
    DataPathChanged();
}

std::string TDPComponent::Path() {
    bool changed = false;
    if (dataPath_ != nullptr) {
        if (dataPath_->Path() != cachedPath_) {
            cachedPath_ = dataPath_->Path();
            changed = true;
        }
    } else if (!cachedPath_.empty()) {
        cachedPath_.clear();
        changed = true;
    }
    std::string result = cachedPath_;
    if (changed) DataPathChanged();
    return result;
}

}  // namespace zrv
