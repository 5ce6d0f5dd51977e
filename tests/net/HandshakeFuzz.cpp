// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the bytes a stranger sends a host before and after the key exchange, cut
// into frames as the link cuts them. Aborts when a frame exceeds its bound or is made of bytes
// that were not there, when the exchange completes for a stranger who never knew the code, or
// when a sealed frame opens without the key.
#include <cstdint>
#include <cstdlib>

#include "net/Handshake.h"
#include "net/SecureChannel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trivo::net;
    constexpr std::size_t kBound = 256;
    static const Bytes code{'1', '2', '3', '4', '5', '6'};
    Handshake host(Handshake::Role::Host, code, size > 0 && (data[0] & 1) != 0);
    // An odd second byte starts with a hello as a real program sends it, so the fuzzer reaches
    // the share and the confirmation without having to find a hello first.
    if (size > 1 && (data[1] & 1) != 0) {
        Handshake genuine(Handshake::Role::Guest, Bytes{'9'}, (data[0] & 1) != 0);
        host.Receive(genuine.TakeOutgoing().front());
    }
    FrameReader reader(kBound);
    reader.Feed({data, size});
    Bytes body;
    std::size_t taken = 0;
    Key key{};
    SecureChannel channel(key, key);
    for (;;) {
        const FrameReader::Status status = reader.Next(body);
        if (status != FrameReader::Status::Frame) break;
        taken += 4 + body.size();
        if (body.size() > kBound || taken > size) std::abort();
        host.Receive(body);
        if (host.state() == Handshake::State::Done) std::abort();
        if (channel.Open(body)) std::abort();
        (void)host.TakeOutgoing();
    }
    return 0;
}
