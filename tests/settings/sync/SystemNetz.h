#pragma once

// This computer's name and its addresses as the system's own calls give them, past Qt: what the receiver's
// page is to show is checked against them, on Windows the API a user's Windows answers with.

#include <QHostAddress>
#include <QList>
#include <QString>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>
#include <vector>
#else
#include <ifaddrs.h>
#include <limits.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>
#endif

namespace SystemNetz {

inline QString rechnerName()
{
#ifdef _WIN32
    wchar_t name[256];
    DWORD laenge = 256;
    if (!GetComputerNameExW(ComputerNameDnsHostname, name, &laenge))
        return {};
    return QString::fromWCharArray(name, int(laenge));
#else
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
#endif
}

// Every unicast address of every interface that is up, loopback and link-local ones included.
inline QList<QHostAddress> adressen()
{
    QList<QHostAddress> liste;
    const auto nimm = [&liste](const sockaddr *a) {
        if (a && (a->sa_family == AF_INET || a->sa_family == AF_INET6)) {
            QHostAddress h(a);
            h.setScopeId({});
            liste << h;
        }
    };
#ifdef _WIN32
    ULONG groesse = 64 * 1024;
    std::vector<char> puffer(groesse);
    auto *erster = reinterpret_cast<IP_ADAPTER_ADDRESSES *>(puffer.data());
    if (GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                             nullptr, erster, &groesse) != NO_ERROR)
        return liste;
    for (auto *a = erster; a; a = a->Next)
        if (a->OperStatus == IfOperStatusUp)
            for (auto *u = a->FirstUnicastAddress; u; u = u->Next)
                nimm(u->Address.lpSockaddr);
#else
    ifaddrs *alle = nullptr;
    if (getifaddrs(&alle) != 0)
        return liste;
    for (ifaddrs *a = alle; a; a = a->ifa_next)
        if (a->ifa_flags & IFF_UP)
            nimm(a->ifa_addr);
    freeifaddrs(alle);
#endif
    return liste;
}

} // namespace SystemNetz
