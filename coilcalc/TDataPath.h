// Data folder components. TDataPath holds the folder from which the coil
// calculators read their tables; TDPComponent is the base of every component
// that reads files from that folder. Several components link to one
// TDataPath, so the folder is set in one place.
//
// A linked component notices a new folder lazily: writing TDataPath::Path
// notifies nobody; the next Path() read of a linked component sees the new
// text and then runs that component's DataPathChanged().
#pragma once

#include <string>

#include "platform/rtl/Component.h"

namespace zrv {

// The data folder, as one text. Empty at creation.
class TDataPath : public rtl::TComponent {
public:
    using rtl::TComponent::TComponent;
    const char* ClassName() const override { return "TDataPath"; }

    const std::string& Path() const { return path_; }
    // Stores the text when it differs (case-sensitive) from the stored one.
    // Nothing is notified.
    void SetPath(const std::string& path);

private:
    std::string path_;  // the folder text, as written
};

// Base of the components that read files from a linked TDataPath.
// The link is neither owned nor watched: whoever owns both frees them
// together, and the TDataPath must outlive every component linked to it
// (or be unlinked first).
class TDPComponent : public rtl::TComponent {
public:
    explicit TDPComponent(rtl::TComponent* owner = nullptr);
    const char* ClassName() const override { return "TDPComponent"; }

    TDataPath* DataPath() const { return dataPath_; }
    // A different reference (or none where there was one) is stored and
    // DataPathChanged() runs at once; the same reference again does nothing.
    void SetDataPath(TDataPath* dataPath);

    // The folder of the linked TDataPath (empty when none is linked). When
    // that differs from the text last seen, the new text is kept and
    // DataPathChanged() runs after the result is settled, so a Path() read
    // from inside DataPathChanged() sees no further change.
    std::string Path();

protected:
    // Runs when the link or the linked folder has changed. Does nothing here.
    virtual void DataPathChanged() {}

private:
    TDataPath* dataPath_ = nullptr;  // linked folder component, not owned
    std::string cachedPath_;         // folder text last seen through the link
};

}  // namespace zrv
