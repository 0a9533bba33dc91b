/*
 * Measures one round trip to an IPv4 address with an ICMP echo. The constructor opens a socket and
 * sends the request; each isDone() call then drains what has arrived until the matching reply sets
 * the time and closes the socket. Any failure to open or send leaves the descriptor at -1 and the
 * time at -1, so the ping stays unfinished. Pings share a sequence counter and the log-once flags
 * through the engine context, while the icmp functions work only on the bytes they are given.
 */
#include "platform/net/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"

namespace plat {

namespace icmp {

namespace {
constexpr uint8_t kEchoReplyType = 0;
constexpr uint8_t kEchoRequestType = 8;
constexpr uint8_t kPayload[8] = {'p', 'o', 't', 't', 'e', 'r', 'y', '!'};

uint16_t ReadBigEndian(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
void WriteBigEndian(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
}  // namespace

// Carries out of the low 16 bits are added back in before the result is inverted: the words 0x8000
// and 0x8001 add up to 0x10001, fold to 0x0002 and give 0xfffd.
uint16_t Checksum(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += ReadBigEndian(data + i);
  // An odd last byte counts as the high half of a word whose low half is zero.
  if (size % 2) sum += uint32_t(data[size - 1]) << 8;
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return uint16_t(~sum);
}

std::array<uint8_t, kEchoSize> EchoRequest(uint16_t id, uint16_t sequence) {
  std::array<uint8_t, kEchoSize> m{};
  m[0] = kEchoRequestType;
  WriteBigEndian(&m[4], id);
  WriteBigEndian(&m[6], sequence);
  std::memcpy(&m[8], kPayload, sizeof kPayload);
  // Comes last, as it covers all the other bytes, and relies on its own field still being zero.
  WriteBigEndian(&m[2], Checksum(m.data(), m.size()));
  return m;
}

bool IsEchoReply(const uint8_t* packet, size_t size, bool withIpHeader, bool matchId, uint16_t id, uint16_t sequence) {
  if (withIpHeader) {
    if (size < 20 || packet[0] >> 4 != 4 || packet[9] != IPPROTO_ICMP) return false;
    // The low four bits count 32-bit words, so a first byte of 0x45 means 5 * 4 = 20 bytes;
    // options make the header longer.
    const size_t headerSize = size_t(packet[0] & 0x0f) * 4;
    if (headerSize < 20 || headerSize > size) return false;
    packet += headerSize;
    size -= headerSize;
  }
  if (size != kEchoSize) return false;
  if (packet[0] != kEchoReplyType || packet[1] != 0) return false;
  if (matchId && ReadBigEndian(packet + 4) != id) return false;
  if (ReadBigEndian(packet + 6) != sequence) return false;
  if (std::memcmp(packet + 8, kPayload, sizeof kPayload) != 0) return false;
  // The checksum field is summed along with the rest, so an intact message gives 0.
  return Checksum(packet, size) == 0;
}

}  // namespace icmp

namespace {

int64_t WallClockNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A game may ping every few seconds: each kind of trouble is told once per run.
void LogOnce(bool& told, const std::string& message) {
  if (told) return;
  told = true;
  Debug::LogWarning(message);
}

struct State {  // kept by the engine context
  uint16_t sequence = 0;
  bool noSocketTold = false, badAddressTold = false, sendFailedTold = false;  // once a context each
};
State& S() { return EngineContext::Current().Slot<State>(); }

// Starts at 1 and wraps from 65535 to 0; it tells the replies to different pings apart.
uint16_t NextSequence() { return ++S().sequence; }

}  // namespace

Ping::Ping(std::string_view ipv4Address) : ip_(ipv4Address) {
  if (Open()) Send();
}

Ping::~Ping() { Close(); }

bool Ping::Open() {
  constexpr int kFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
  fd_ = socket(AF_INET, SOCK_DGRAM | kFlags, IPPROTO_ICMP);
  // Saved now because the raw attempt below overwrites errno, and the log names both reasons.
  const int unprivilegedError = errno;
  if (fd_ < 0) {
    fd_ = socket(AF_INET, SOCK_RAW | kFlags, IPPROTO_ICMP);
    raw_ = true;
  }
  if (fd_ < 0) {
    LogOnce(S().noSocketTold, std::string("Ping: no ICMP socket (unprivileged: ") + std::strerror(unprivilegedError) +
                                  "; raw: " + std::strerror(errno) + "), so pings never finish");
    return false;
  }
  const int on = 1;
  // The result is not checked: without kernel stamps Receive uses the time at which it reads the
  // packet.
  setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
  return true;
}

void Ping::Send() {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  // inet_pton stops at the first NUL, so without the search a valid address followed by a NUL and
  // more text would be accepted.
  if (ip_.find('\0') != std::string::npos || inet_pton(AF_INET, ip_.c_str(), &to.sin_addr) != 1) {
    LogOnce(S().badAddressTold, "Ping: '" + ip_.substr(0, 64) + "' is no IPv4 address, so the ping never finishes");
    Close();
    return;
  }
  // The low 16 bits of the process id; compared only on raw sockets, where replies meant for other
  // programs arrive too.
  id_ = uint16_t(getpid());
  sequence_ = NextSequence();
  const auto message = icmp::EchoRequest(id_, sequence_);
  // Taken before sending, so the time spent in the send call counts as part of the trip.
  sentNs_ = WallClockNs();
  if (sendto(fd_, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
    LogOnce(S().sendFailedTold, "Ping: cannot send to " + ip_ + ": " + std::strerror(errno) + ", so the ping never finishes");
    Close();
  }
}

bool Ping::isDone() {
  // Once a time is set or the socket is closed, the socket is not read again and the answer stays
  // the same.
  if (time_ < 0 && fd_ >= 0) Receive();
  return time_ >= 0;
}

// Reads what has arrived; a raw socket also sees other programs' ICMP, so a few are skipped.
void Ping::Receive() {
  // The bound keeps a flood of foreign ICMP from holding up the caller; what is left waits for the
  // next call.
  for (int i = 0; i < 64; ++i) {
    uint8_t packet[1500];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    iovec io{packet, sizeof packet};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd_, &m, 0);
    if (n < 0) return;  // nothing more now (or an ICMP error for this socket: keep waiting)
    // A raw socket needs both the IP header skipped and the id compared, a ping socket neither, so
    // the one flag serves for both arguments.
    if (!icmp::IsEchoReply(packet, size_t(n), raw_, raw_, id_, sequence_)) continue;
    // Stands only if the packet carries no kernel stamp; the loop below replaces it otherwise.
    int64_t arrivedNs = WallClockNs();
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
      if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS) continue;
      timespec stamp{};
      std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
      arrivedNs = int64_t(stamp.tv_sec) * 1'000'000'000 + stamp.tv_nsec;
    }
    // A wall clock set back meanwhile must not give a negative trip.
    time_ = int(std::max<int64_t>(0, (arrivedNs - sentNs_ + 500'000) / 1'000'000));
    Close();
    return;
  }
}

void Ping::Close() {
  // Resetting the descriptor makes a second call harmless, as when the destructor follows a
  // finished ping.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace plat
