#include "platform/net/Ping.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"

using namespace plat;

namespace {

bool CanOpenIcmpSocket() {
  for (const int type : {SOCK_DGRAM, SOCK_RAW}) {
    const int fd = socket(AF_INET, type, IPPROTO_ICMP);
    if (fd >= 0) {
      close(fd);
      return true;
    }
  }
  return false;
}

// Asks like the frame loop does, a frame's worth of sleep apart.
bool PollFor(Ping& ping, int frames) {
  for (int i = 0; i < frames && !ping.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return ping.isDone();
}

// The reply that a peer sends back for `request`, optionally behind a 20-byte IPv4 header.
std::vector<uint8_t> ReplyTo(std::array<uint8_t, icmp::kEchoSize> message, bool withIpHeader) {
  message[0] = 0;  // echo reply
  message[2] = message[3] = 0;
  const uint16_t sum = icmp::Checksum(message.data(), message.size());
  message[2] = uint8_t(sum >> 8);
  message[3] = uint8_t(sum);
  static constexpr uint8_t kIpHeader[20] = {0x45, 0, 0, 36, 0, 0, 0, 0, 64, IPPROTO_ICMP, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1};
  const size_t offset = withIpHeader ? sizeof kIpHeader : 0;
  std::vector<uint8_t> packet(offset + message.size());
  std::copy(kIpHeader, kIpHeader + offset, packet.begin());
  std::copy(message.begin(), message.end(), packet.begin() + std::ptrdiff_t(offset));
  return packet;
}

}  // namespace

TEST(PingWire, ChecksumFollowsRfc1071) {
  const uint8_t example[] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};  // RFC 1071's own
  EXPECT_EQ(icmp::Checksum(example, sizeof example), 0x220d);
  const uint8_t odd[] = {0x01, 0x02, 0x03};  // the last byte counts as a high byte
  EXPECT_EQ(icmp::Checksum(odd, sizeof odd), uint16_t(~(0x0102 + 0x0300)));
  const auto request = icmp::EchoRequest(0x1234, 7);
  EXPECT_EQ(request[0], 8);
  EXPECT_EQ(icmp::Checksum(request.data(), request.size()), 0);
}

TEST(PingWire, MatchesOnlyTheReplyToItsOwnRequest) {
  const auto request = icmp::EchoRequest(0x1234, 7);
  const std::vector<uint8_t> reply = ReplyTo(request, false);
  const std::vector<uint8_t> rawReply = ReplyTo(request, true);
  std::vector<uint8_t> damaged = reply;
  damaged[10] ^= 1;
  std::vector<uint8_t> badHeader = rawReply;
  badHeader[0] = 0x44;                                                    // a header shorter than IPv4 allows
  const std::vector<uint8_t> ownRequest(request.begin(), request.end());  // loopback raw sockets see it too

  struct Case {
    const char* what;
    const std::vector<uint8_t>& packet;
    bool withIpHeader, matchId;
    uint16_t id, sequence;
    bool expected;
  };
  const Case cases[] = {
      {"reply", reply, false, true, 0x1234, 7, true},           {"raw reply", rawReply, true, true, 0x1234, 7, true},
      {"kernel's id", reply, false, false, 0x9999, 7, true},    {"other id", reply, false, true, 0x9999, 7, false},
      {"other sequence", reply, false, true, 0x1234, 8, false}, {"the request itself", ownRequest, false, true, 0x1234, 7, false},
      {"damaged", damaged, false, true, 0x1234, 7, false},      {"bad IP header", badHeader, true, true, 0x1234, 7, false},
      {"header expected", reply, true, true, 0x1234, 7, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(icmp::IsEchoReply(c.packet.data(), c.packet.size(), c.withIpHeader, c.matchId, c.id, c.sequence), c.expected) << c.what;
  }
  for (size_t size = 0; size < reply.size(); ++size) EXPECT_FALSE(icmp::IsEchoReply(reply.data(), size, false, true, 0x1234, 7));
}

TEST(Ping, LoopbackAnswers) {
  if (!CanOpenIcmpSocket()) GTEST_SKIP() << "this user may open neither an unprivileged nor a raw ICMP socket";
  Ping ping("127.0.0.1");
  EXPECT_EQ(ping.time(), -1);
  ASSERT_TRUE(PollFor(ping, 400));
  EXPECT_GE(ping.time(), 0);
  EXPECT_LT(ping.time(), 1000);
  EXPECT_EQ(ping.ip(), "127.0.0.1");
}

// No address off this machine is pinged: the TEST-NET ranges may be this machine's own
// network. The limited broadcast is refused by the kernel before anything leaves.
TEST(Ping, OneThatCannotBeSentNeverFinishes) {
  Debug::SetEcho(false);
  for (const char* address : {"255.255.255.255", "not an address", "127.0.0.1.5", ""}) {
    Ping ping(address);
    EXPECT_FALSE(PollFor(ping, 20)) << address;
    EXPECT_EQ(ping.time(), -1) << address;
  }
  Debug::SetEcho(true);
}
