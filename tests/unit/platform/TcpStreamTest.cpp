// The network layer on loopback: a host name looked up on its helper thread, a raised stop
// signal ending every step before it waits, and a listener's port taken again at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/StopSignal.h"
#include "platform/TcpListener.h"
#include "platform/TcpStream.h"

namespace {

using namespace std::chrono_literals;
using platform::NetStatus;
using platform::StopSignal;
using platform::TcpListener;
using platform::TcpStream;

TEST(TcpStream, ConnectsByHostNameAndReadsToTheEnd) {
    TcpListener listener;
    // Port 0 lets the system pick a free port; listener.port() then tells the client which one.
    ASSERT_TRUE(TcpListener::Open("127.0.0.1", 0, listener).ok());
    StopSignal never;
    std::thread server([&] {
        TcpStream c;
        // The stream c ends with the lambda, which closes the connection and gives ReadToEnd the
        // end it waits for.
        if (listener.Accept(c, never, platform::DeadlineAfter(10s)).ok()) c.WriteAll("hello\n", 5s, never);
    });
    TcpStream stream;
    const platform::NetResult connected = TcpStream::Connect("localhost", listener.port(), 5s, never, stream);
    ASSERT_TRUE(connected.ok()) << connected.error;
    std::string text;
    EXPECT_TRUE(stream.ReadToEnd(text, 64, 5s, never).ok());
    EXPECT_EQ(text, "hello\n");
    server.join();
}

TEST(TcpStream, ARaisedStopEndsEveryStepAtOnceAndIsNoFailure) {
    TcpListener listener;
    ASSERT_TRUE(TcpListener::Open("127.0.0.1", 0, listener).ok());
    StopSignal never, stop;
    TcpStream stream;
    // This succeeds with no Accept running, because the system completes the handshake for a
    // listening socket and queues the connection.
    ASSERT_TRUE(TcpStream::Connect("127.0.0.1", listener.port(), 5s, never, stream).ok());
    stop.Raise();
    std::string text;
    // Nothing is ever sent, so without the stop this read would wait out its full hour.
    EXPECT_EQ(stream.ReadToEnd(text, 64, 1h, stop).status, NetStatus::Stopped);
    TcpStream accepted;
    // The earlier connection is still queued, so Accept must report the stop even with a client
    // ready.
    EXPECT_EQ(listener.Accept(accepted, stop).status, NetStatus::Stopped);
    TcpStream other;
    EXPECT_EQ(TcpStream::Connect("localhost", listener.port(), 1h, stop, other).status, NetStatus::Stopped);
    EXPECT_TRUE(stop.WaitFor(1h));
    EXPECT_FALSE(never.WaitFor(1ms));
}

TEST(TcpListener, TakesItsPortAgainAtOnceAndRefusesWhatIsNotANumericAddress) {
    TcpListener first;
    ASSERT_TRUE(TcpListener::Open("127.0.0.1", 0, first).ok());
    // The number is kept because the listener is closed before the port is opened again.
    const std::uint16_t port = first.port();
    {
        // A connection closed by the listener's side leaves the port waiting in the system.
        StopSignal never;
        TcpStream client, served;
        ASSERT_TRUE(TcpStream::Connect("127.0.0.1", port, 5s, never, client).ok());
        ASSERT_TRUE(first.Accept(served, never, platform::DeadlineAfter(5s)).ok());
        // The side that closes first keeps the waiting state, so served must close while client is
        // still open.
        served.Close();
    }
    first.Close();
    TcpListener again;
    const platform::NetResult reopened = TcpListener::Open("127.0.0.1", port, again);
    EXPECT_TRUE(reopened.ok()) << reopened.error;
    EXPECT_EQ(again.port(), port);
    TcpListener named;
    // Connect looks up host names, but Open takes numeric addresses only, so even localhost is
    // refused here.
    EXPECT_FALSE(TcpListener::Open("localhost", 0, named).ok());
}

}  // namespace
