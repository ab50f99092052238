#include "selector/TDomDocument.h"

#include "platform/rtl/Text.h"

namespace zrv {

namespace {

// Source of the error info of a failed DOM call.
constexpr char16_t kSource[] = u"ZRVProductSelector.ResultsDocument";

// Dispids of the DOM members (shared by the three classes where they mean
// the same).
enum : com::DISPID {
    kItem = 0,
    kXml = 1,
    kText = 2,
    kNodeName = 3,
    kSelectNodes = 4,
    kSelectSingleNode = 5,
    kDocumentElement = 6,
    kGetAttribute = 7,
    kAttributes = 8,
    kChildNodes = 9,
    kLength = 10,
};

com::Variant Wide(const std::string& utf8) { return com::Variant(rtl::Utf8ToWide(utf8)); }

com::Variant NodeVariant(const xml::XmlNode& node, const com::ObjectLockPtr& lock) {
    if (!node) return com::Variant(static_cast<com::IDispatch*>(nullptr));
    auto object = com::MakeObject<TDomNode>(node, lock);
    return com::Variant(static_cast<com::IDispatch*>(object.Get()));
}

com::Variant ListVariant(std::vector<xml::XmlNode> nodes, const com::ObjectLockPtr& lock) {
    auto object = com::MakeObject<TDomNodeList>(std::move(nodes), lock);
    return com::Variant(static_cast<com::IDispatch*>(object.Get()));
}

std::string Expression(const com::DispatchCall& call) {
    return rtl::WideToUtf8(call.Arg(0).Wide());
}

}  // namespace

TDomDocument::TDomDocument(std::shared_ptr<xml::XmlDocument> document, com::ObjectLockPtr lock)
    : document_(std::move(document)), lock_(std::move(lock)) {}

const com::DispatchTable<TDomDocument>& TDomDocument::Members() {
    using Self = TDomDocument;
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(kSource);
        t.Get(u"xml", kXml,
              [](Self& self, com::DispatchCall& call) {
                  call.Return(Wide(self.document_->XmlUtf8()));
              })
            .Get(u"documentElement", kDocumentElement,
                 [](Self& self, com::DispatchCall& call) {
                     call.Return(NodeVariant(self.document_->DocumentElement(), self.lock_));
                 })
            .Method(u"selectNodes", kSelectNodes, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        call.Return(ListVariant(
                            self.document_->SelectNodesUtf8(Expression(call)), self.lock_));
                    })
            .Method(u"selectSingleNode", kSelectSingleNode, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        call.Return(NodeVariant(
                            self.document_->SelectSingleNodeUtf8(Expression(call)), self.lock_));
                    });
        return t;
    }();
    return table;
}

TDomNode::TDomNode(xml::XmlNode node, com::ObjectLockPtr lock)
    : node_(std::move(node)), lock_(std::move(lock)) {}

const com::DispatchTable<TDomNode>& TDomNode::Members() {
    using Self = TDomNode;
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(kSource);
        t.Get(u"xml", kXml,
              [](Self& self, com::DispatchCall& call) { call.Return(Wide(self.node_.XmlUtf8())); })
            .Get(u"text", kText,
                 [](Self& self, com::DispatchCall& call) {
                     call.Return(Wide(self.node_.TextUtf8()));
                 })
            .Get(u"nodeName", kNodeName,
                 [](Self& self, com::DispatchCall& call) {
                     call.Return(Wide(self.node_.NameUtf8()));
                 })
            .Method(u"getAttribute", kGetAttribute, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        const std::string name = rtl::WideToUtf8(call.Arg(0).Wide());
                        if (!self.node_.HasAttribute(name)) {
                            call.Return(com::Variant::Null());
                            return;
                        }
                        call.Return(Wide(self.node_.GetAttributeUtf8(name)));
                    })
            .Get(u"attributes", kAttributes,
                 [](Self& self, com::DispatchCall& call) {
                     call.Return(ListVariant(self.node_.Attributes(), self.lock_));
                 })
            .Get(u"childNodes", kChildNodes,
                 [](Self& self, com::DispatchCall& call) {
                     call.Return(ListVariant(self.node_.Children(), self.lock_));
                 })
            .Method(u"selectNodes", kSelectNodes, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        call.Return(
                            ListVariant(self.node_.SelectNodesUtf8(Expression(call)), self.lock_));
                    })
            .Method(u"selectSingleNode", kSelectSingleNode, com::Arity{1, 1},
                    [](Self& self, com::DispatchCall& call) {
                        call.Return(NodeVariant(self.node_.SelectSingleNodeUtf8(Expression(call)),
                                                self.lock_));
                    });
        return t;
    }();
    return table;
}

TDomNodeList::TDomNodeList(std::vector<xml::XmlNode> nodes, com::ObjectLockPtr lock)
    : nodes_(std::move(nodes)), lock_(std::move(lock)) {}

// 0-based; an index outside the list gives Nothing, as the original DOM did.
void TDomNodeList::Item(TDomNodeList& self, com::DispatchCall& call) {
    const int32_t index = call.Arg(0).Int();
    if (index < 0 || static_cast<size_t>(index) >= self.nodes_.size()) {
        call.Return(NodeVariant({}, self.lock_));
        return;
    }
    call.Return(NodeVariant(self.nodes_[index], self.lock_));
}

const com::DispatchTable<TDomNodeList>& TDomNodeList::Members() {
    using Self = TDomNodeList;
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(kSource);
        t.Get(u"length", kLength,
              [](Self& self, com::DispatchCall& call) {
                  call.Return(com::Variant(static_cast<int32_t>(self.nodes_.size())));
              })
            .Get(u"item", kItem, com::Arity{1, 1}, &Self::Item)
            .Method(u"item", kItem, com::Arity{1, 1}, &Self::Item);
        return t;
    }();
    return table;
}

}  // namespace zrv
