#pragma once

// Plain sockets for the tests that play a peer below Qt: the calls of both systems under one set of names.

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>

using Roh = SOCKET;
using RohLaenge = int;
inline const Roh keinSocket = INVALID_SOCKET;
constexpr int ohneSignal = 0;
inline int schliesseRoh(Roh s) { return ::closesocket(s); }
inline int warteRoh(pollfd *f, unsigned long n, int ms) { return ::WSAPoll(f, n, ms); }
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Roh = int;
using RohLaenge = socklen_t;
inline const Roh keinSocket = -1;
constexpr int ohneSignal = MSG_NOSIGNAL;
inline int schliesseRoh(Roh s) { return ::close(s); }
inline int warteRoh(pollfd *f, unsigned long n, int ms) { return ::poll(f, nfds_t(n), ms); }
#endif

// Whether `s` has something to read (or its end) now.
inline bool lesbarRoh(Roh s)
{
    pollfd f{s, POLLIN, 0};
    return warteRoh(&f, 1, 0) > 0;
}
