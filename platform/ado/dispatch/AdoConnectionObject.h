// The database connection as a COM object: the stand-in for the host's
// database connection object that the host passes to a ProductSelector as
// ADOConnection.
//
// Late-bound members (names compared without regard to case):
//
//   Open(ConnectionString)   opens the database the text names
//                            (platform/ado/ConnectionString.h): a
//                            PostgreSQL server ("postgresql://..." or
//                            "Provider=PostgreSQL;..."), else a SQLite file
//                            (a path, or the "Data Source" entry of
//                            "key=value" entries separated by ';'). Raises
//                            when open or when it cannot be opened.
//   Close()                  closes; nothing when closed.
//   Execute(CommandText, ...) runs one statement; the arguments after the
//                            text are its bound parameters ('?'), in order
//                            (Empty/Null, Boolean, Integer, Double, Date,
//                            text). Gives the number of rows changed (I4).
//   State                    1 when open, 0 when closed (get).
//   ConnectionString         the text given to Open (get).
//
// Values are always bound, never spliced into the statement text.
//
// The server gets the connection behind the object back with ConnectionOf:
// the object answers QueryInterface for the internal interface
// IAdoConnection, which no other object implements. The connection is
// shared: the object and every caller of ConnectionOf hold it.
//
// Threads: the object may be called from several threads; the connection
// serialises its own calls.
#pragma once

#include <memory>

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"

namespace zrv::ado {

// Internal interface of the connection object (not in any type library):
// IDispatch plus the way back to the connection.
class IAdoConnection : public com::IDispatch {
public:
    static constexpr com::IID Iid = com::MakeGuid("{6E0C2B1A-4F3D-4C61-9B7E-2D5A8C1F0E47}");
    // The connection behind the object (never null).
    virtual std::shared_ptr<Connection> GetConnection() = 0;

protected:
    ~IAdoConnection() = default;
};

// A new connection object over `connection` (REQUIRES: not null); the
// result holds the first reference.
com::ComPtr<com::IDispatch> MakeConnectionObject(std::shared_ptr<Connection> connection);
// A new connection object over a new, closed connection.
com::ComPtr<com::IDispatch> MakeConnectionObject();

// The connection behind a connection object; null when `object` is null or
// is not a connection object.
std::shared_ptr<Connection> ConnectionOf(com::IDispatch* object);

}  // namespace zrv::ado
