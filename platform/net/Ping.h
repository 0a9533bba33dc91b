#pragma once
// ICMP echo ("ping") to an IPv4 address, to tell whether the network is fast enough.
//
//   Ping ping;                         // sent at once, to Ping::kDefaultAddress
//   ...each frame: if (ping.isDone()) Use(ping.time());   // milliseconds
//
// Sent through an unprivileged ICMP socket where the system allows it
// (net.ipv4.ping_group_range), a raw socket otherwise (root or CAP_NET_RAW). A ping that cannot
// be sent never finishes, which callers treat as too slow; the log says why, once. isDone()
// reads the socket without blocking; the round trip is measured with the kernel's arrival
// stamp, so how often it is asked does not change time().
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class Ping {
 public:
  // A public DNS resolver: answers pings and is up whenever the internet is.
  static constexpr std::string_view kDefaultAddress = "8.8.8.8";

  explicit Ping(std::string_view ipv4Address = kDefaultAddress);
  ~Ping();
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  bool isDone();
  // The round trip in whole milliseconds; -1 until done.
  int time() const { return time_; }
  const std::string& ip() const { return ip_; }

 private:
  bool Open();
  void Send();
  void Receive();
  void Close();

  std::string ip_;
  int fd_ = -1;
  bool raw_ = false;  // raw sockets deliver the IP header and every ICMP message
  uint16_t id_ = 0;
  uint16_t sequence_ = 0;
  int64_t sentNs_ = 0;  // wall clock, to compare with the kernel's arrival stamp
  int time_ = -1;
};

// The echo messages on the wire (RFC 792), for the ping and its tests.
namespace icmp {

constexpr size_t kEchoSize = 16;  // 8 bytes of header, 8 of payload

// The Internet checksum (RFC 1071) of big-endian 16-bit words; a message that holds its own
// checksum sums to 0.
uint16_t Checksum(const uint8_t* data, size_t size);
std::array<uint8_t, kEchoSize> EchoRequest(uint16_t id, uint16_t sequence);
// True for the reply to EchoRequest(id, sequence). `withIpHeader`: the packet starts with the
// IPv4 header (raw sockets). `matchId`: off for ping sockets, where the kernel picks the id.
bool IsEchoReply(const uint8_t* packet, size_t size, bool withIpHeader, bool matchId, uint16_t id, uint16_t sequence);

}  // namespace icmp

}  // namespace plat
