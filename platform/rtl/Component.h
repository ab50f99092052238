// TComponent: the class library's component base. A component has a Name
// (empty by default) and an optional Owner; an owner frees the components it
// owns when it is destroyed (in reverse order of insertion), and a component
// freed first removes itself from its owner. ClassName gives the class name
// as messages print it ("TLookup"); each descendant overrides it.
#pragma once

#include <string>
#include <vector>

namespace zrv::rtl {

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }
    TComponent* Owner() const { return owner_; }
    virtual const char* ClassName() const { return "TComponent"; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    // The owned component with this name (ignoring case), or nullptr.
    TComponent* FindComponent(const std::string& name) const;

private:
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

    std::string name_;                     // component name, may be empty
    TComponent* owner_ = nullptr;          // frees this component, may be null
    std::vector<TComponent*> components_;  // owned components, insertion order
};

}  // namespace zrv::rtl
