#include "platform/ado/dispatch/AdoConnectionObject.h"

#include <mutex>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/rtl/Text.h"

namespace zrv::ado {

namespace {

// Dispids of the connection object's members.
namespace dispid {
inline constexpr com::DISPID Open = 1;
inline constexpr com::DISPID Close = 2;
inline constexpr com::DISPID Execute = 3;
inline constexpr com::DISPID State = 4;
inline constexpr com::DISPID ConnectionString = 5;
}  // namespace dispid

// The most bound parameters one Execute call takes.
constexpr unsigned kMaxParameters = 64;

// A bound parameter from a late-bound argument.
FieldValue ParameterOf(const com::DispatchArg& arg) {
    switch (arg.Type()) {
        case com::VT_EMPTY:
        case com::VT_NULL: return FieldValue::Null();
        case com::VT_BOOL: return FieldValue::Integer(arg.Bool() ? 1 : 0);
        case com::VT_I4: return FieldValue::Integer(arg.Int());
        case com::VT_R8: return FieldValue::Float(arg.Real());
        case com::VT_DATE: return FieldValue::DateTime(arg.Value().date);
        default: return FieldValue::Utf8(rtl::WideToUtf8(arg.Wide()));
    }
}

class ConnectionObject : public com::DispatchObject<ConnectionObject, IAdoConnection> {
public:
    explicit ConnectionObject(std::shared_ptr<Connection> connection)
        : connection_(std::move(connection)) {}
    static const com::DispatchTable<ConnectionObject>& Members();

    std::shared_ptr<Connection> GetConnection() override { return connection_; }

private:
    // The text given to the last Open. Calls may come from several threads
    // at once (no call lock), so it is read and written under its own lock.
    std::string ConnectionString() {
        std::lock_guard<std::mutex> hold(textMutex_);
        return connectionString_;
    }
    void SetConnectionString(std::string text) {
        std::lock_guard<std::mutex> hold(textMutex_);
        connectionString_ = std::move(text);
    }

    std::shared_ptr<Connection> connection_;  // the wrapped connection (shared)
    std::mutex textMutex_;                    // guards connectionString_
    std::string connectionString_;            // the text given to the last Open
};

const com::DispatchTable<ConnectionObject>& ConnectionObject::Members() {
    using Self = ConnectionObject;
    using com::DispatchCall;
    using com::Variant;
    static const com::DispatchTable<Self> table = [] {
        com::DispatchTable<Self> t(u"ZRV.ADOConnection");
        t.Method(u"Open", dispid::Open, com::Arity{1, 1},
                 [](Self& self, DispatchCall& call) {
                     const std::string text = call.Arg(0).Text();
                     self.connection_->OpenConnectionString(text);
                     self.SetConnectionString(text);
                 })
            .Method(u"Close", dispid::Close,
                    [](Self& self, DispatchCall&) { self.connection_->Close(); })
            .Method(u"Execute", dispid::Execute, com::Arity{1, 1 + kMaxParameters},
                    [](Self& self, DispatchCall& call) {
                        std::vector<FieldValue> params;
                        for (unsigned i = 1; i < call.Count(); ++i)
                            params.push_back(ParameterOf(call.Arg(i)));
                        const std::string sql = rtl::WideToUtf8(call.Arg(0).Wide());
                        const int64_t changed = self.connection_->Execute(sql, params);
                        call.Return(Variant(static_cast<int32_t>(changed)));
                    })
            .Get(u"State", dispid::State,
                 [](Self& self, DispatchCall& call) {
                     call.Return(Variant(int32_t{self.connection_->IsOpen() ? 1 : 0}));
                 })
            .Get(u"ConnectionString", dispid::ConnectionString,
                 [](Self& self, DispatchCall& call) {
                     call.Return(Variant(self.ConnectionString()));
                 });
        return t;
    }();
    return table;
}

}  // namespace

com::ComPtr<com::IDispatch> MakeConnectionObject(std::shared_ptr<Connection> connection) {
    return com::MakeObject<ConnectionObject>(std::move(connection));
}

com::ComPtr<com::IDispatch> MakeConnectionObject() {
    return MakeConnectionObject(Connection::Create());
}

std::shared_ptr<Connection> ConnectionOf(com::IDispatch* object) {
    if (!object) return nullptr;
    com::ComPtr<IAdoConnection> inner;
    if (com::Failed(object->QueryInterface(IAdoConnection::Iid, inner.OutVoid())) || !inner)
        return nullptr;
    return inner->GetConnection();
}

}  // namespace zrv::ado
