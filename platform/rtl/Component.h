// TComponent: the class library's component base. A component has a Name
// (empty by default) and an optional Owner; an owner frees the components it
// owns when it is destroyed (in reverse order of insertion), and a component
// freed first removes itself from its owner. ClassName gives the class name
// as messages print it ("TLookup"); each descendant overrides it.
// REQUIRES: a component given an owner was made with new (the owner deletes it).
#pragma once

#include <string>
#include <vector>

namespace zrv::rtl {

// TObject: the class library's plain object base. Owning containers that
// hold objects of several classes (TObjectHash) free them through it.
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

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
    // Frees every owned component now, the last inserted first. The base
    // destructor does this after a descendant's destructor body has run; a
    // descendant whose owned components use its members calls it first.
    void DestroyComponents();

private:
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

    std::string name_;                     // component name, may be empty
    TComponent* owner_ = nullptr;          // frees this component, may be null
    std::vector<TComponent*> components_;  // owned components, insertion order
};

}  // namespace zrv::rtl
