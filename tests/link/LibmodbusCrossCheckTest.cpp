// Our frames against libmodbus, an independent Modbus implementation: the requests libmodbus's
// client builds must equal ours byte for byte, and a libmodbus server must understand our
// requests and its replies must pass our checks. The two sides meet over a local socket pair;
// nothing touches the network.

#include "link/KroModbus.h"
#include "LinkTestPrinters.h"
#include "support/FakeTransport.h"
#include "support/ManualWaiter.h"

#include <gtest/gtest.h>

#include <modbus.h>

#include <sys/socket.h>
#include <unistd.h>

using q740::LinkMedium;
using q740::test::FakeTransport;
using q740::test::ManualWaiter;
using q740::test::toHex;

namespace {

// Registers 0x0100..0x017F (0x80 of them) and coils 0..31 are all the server holds. Any address
// outside them draws an exception reply.
constexpr int kFirstRegister = 0x0100;
constexpr int kRegisterCount = 0x80;
constexpr int kCoilCount = 0x20;

// One end of a socket pair for a libmodbus context; the other end for the test.
class SocketPair
{
public:
    // A failed socketpair is recorded as a test failure, but the descriptors stay at -1.
    SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds), 0); }
    ~SocketPair()
    {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    SocketPair(const SocketPair &) = delete;
    SocketPair &operator=(const SocketPair &) = delete;

    int libmodbusEnd() const { return m_fds[0]; }

    void write(const QByteArray &bytes) const
    {
        // ASSERT in a void member only leaves this function on a short send; the calling test goes
        // on.
        ASSERT_EQ(::send(m_fds[1], bytes.constData(), size_t(bytes.size()), 0), bytes.size());
    }

    // Everything libmodbus has written so far (it writes before returning, so nothing is waited for).
    QByteArray readAll() const
    {
        QByteArray bytes;
        char buffer[512];
        for (;;) {
            // MSG_DONTWAIT makes an empty buffer end the loop instead of blocking. n <= 0 covers
            // both "nothing more" and a closed peer.
            const ssize_t n = ::recv(m_fds[1], buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0)
                break;
            bytes.append(buffer, qsizetype(n));
        }
        return bytes;
    }

private:
    int m_fds[2] = {-1, -1};
};

modbus_t *newContext(bool rtu, int fd)
{
    // No modbus_connect is made, so the serial device path, baud rate and TCP address are not
    // opened. The context reads and writes the descriptor given next.
    modbus_t *ctx = rtu ? modbus_new_rtu("/dev/null", 9600, 'N', 8, 1) : modbus_new_tcp("127.0.0.1", 1502);
    modbus_set_socket(ctx, fd);
    // With slave 1 the server answers only requests for device 1, and a client context addresses
    // its requests to device 1, the same address our link uses.
    modbus_set_slave(ctx, 1);
    // Bounds every libmodbus wait; a reply never comes to the client side, so its wait is minimal.
    modbus_set_response_timeout(ctx, 0, 1);
    // 200 ms bounds modbus_receive on the server side when a frame is incomplete.
    modbus_set_indication_timeout(ctx, 0, 200000);
    return ctx;
}

// A libmodbus server for device 1 with registers 0x0100..0x017F and coils 0..31.
class LibmodbusServer
{
public:
    explicit LibmodbusServer(bool rtu)
    {
        m_ctx = newContext(rtu, m_pair.libmodbusEnd());
        // The arguments give 32 coils from 0, no discrete inputs, 0x80 holding registers from
        // 0x0100 and no input registers.
        m_map = modbus_mapping_new_start_address(0, kCoilCount, 0, 0, kFirstRegister, kRegisterCount, 0, 0);
    }
    ~LibmodbusServer()
    {
        modbus_mapping_free(m_map);
        modbus_free(m_ctx);
    }
    LibmodbusServer(const LibmodbusServer &) = delete;
    LibmodbusServer &operator=(const LibmodbusServer &) = delete;

    // The address is turned into an index into the map, so only 0x0100..0x017F are valid here.
    quint16 &reg(int address) { return m_map->tab_registers[address - kFirstRegister]; }
    quint8 coil(int address) const { return m_map->tab_bits[address]; }

    // libmodbus's answer to a request frame; empty when it refused or ignored the request.
    QByteArray answer(const QByteArray &request)
    {
        m_pair.write(request);
        quint8 buffer[MODBUS_TCP_MAX_ADU_LENGTH];
        // A length of zero or less means libmodbus did not accept the frame, for example a bad CRC
        // or another device's address.
        const int length = modbus_receive(m_ctx, buffer);
        // Every frame is counted, accepted or not, so tests can tell an ignored request from one
        // never sent.
        ++requests;
        if (length <= 0) {
            refused = true;
            // Whatever libmodbus wrote is drained, so stale bytes cannot show up in the next
            // answer.
            m_pair.readAll();
            return {};
        }
        // modbus_reply writes either the normal reply or an exception reply to the socket, which
        // readAll then collects.
        modbus_reply(m_ctx, buffer, length, m_map);
        return m_pair.readAll();
    }

    int requests = 0;
    bool refused = false;

private:
    SocketPair m_pair;
    modbus_t *m_ctx = nullptr;
    modbus_mapping_t *m_map = nullptr;
};

// Our link, with a scripted transport that hands every frame to the libmodbus server.
class LinkToLibmodbus : public ::testing::TestWithParam<TKroModbus_Medium>
{
protected:
    void SetUp() override
    {
        // The factory returns the same fake for any medium, so Open ends up on this scripted
        // transport.
        link.setTransportFactory([this](LinkMedium) { return fake; });
        // Each sent frame is answered right away: the server's reply, empty if refused, arrives
        // back at the link before the send returns.
        fake->onSend = [this](const QByteArray &frame) { fake->arrive(server.answer(frame)); };
        TKroModbus_Settings s;
        s.Medium = GetParam();
        ASSERT_TRUE(link.Open(s));
        // A single attempt keeps server.requests equal to the number of frames the link sent.
        rs.MaxAttempts = 1;
        rs.Options = kmoAutoIgnoreError;
    }

    // kmmTcpIp frames as RTU over a socket; only kmmModbusTcp uses the TCP header, so the server
    // context must match.
    static bool rtuFraming() { return GetParam() != kmmModbusTcp; }

    ManualWaiter waiter;
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(waiter);
    TKroModbus link{waiter};
    // The server is built during member initialisation, from the test parameter.
    LibmodbusServer server{rtuFraming()};
    TKroModbus_RequestSettings rs;
};

TEST_P(LinkToLibmodbus, ReadRegisters)
{
    server.reg(0x0100) = 0x0021;
    server.reg(0x0101) = 0x0096;
    server.reg(0x0102) = 0xFFFF;
    QList<quint16> values(3, 0);
    EXPECT_TRUE(link.ReadHoldingRegisters(1, 0x0100, values, &rs));
    EXPECT_EQ(values, QList<quint16>({0x0021, 0x0096, 0xFFFF}));

    // 125 is the Modbus limit for one read of holding registers. With 0x80 registers mapped, this
    // reads 125 of them in one request.
    QList<quint16> all(kRegisterCount > 125 ? 125 : kRegisterCount, 0);
    for (int i = 0; i < all.size(); ++i)
        server.reg(0x0100 + i) = quint16(0x1000 + i);
    EXPECT_TRUE(link.ReadHoldingRegisters(1, 0x0100, all, &rs));
    EXPECT_EQ(all.constLast(), quint16(0x1000 + all.size() - 1));
    EXPECT_FALSE(server.refused);
}

TEST_P(LinkToLibmodbus, WriteRegisters)
{
    QList<quint16> values;
    for (int i = 0; i < 13; ++i)
        values << quint16(0xA000 + i);
    EXPECT_TRUE(link.WriteMultipleRegisters(1, 0x0110, values, &rs));
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(server.reg(0x0110 + i), quint16(0xA000 + i));

    // This overload writes one word through function 16, unlike WriteSingleRegister below.
    EXPECT_TRUE(link.WriteMultipleRegisters(1, 0x0105, quint16(0x4321), &rs));
    EXPECT_EQ(server.reg(0x0105), 0x4321);
    EXPECT_TRUE(link.WriteSingleRegister(1, 0x0106, 0x1234, &rs));
    EXPECT_EQ(server.reg(0x0106), 0x1234);
}

TEST_P(LinkToLibmodbus, CoilAndMaskWrite)
{
    EXPECT_TRUE(link.WriteSingleCoil(1, 0x0013, true, &rs));
    EXPECT_EQ(server.coil(0x0013), 1);
    EXPECT_TRUE(link.WriteSingleCoil(1, 0x0013, false, &rs));
    EXPECT_EQ(server.coil(0x0013), 0);

    server.reg(0x0104) = 0x0012;
    EXPECT_TRUE(link.MaskWriteRegister(1, 0x0104, 0x00F2, 0x0025, &rs));
    // Mask write keeps the bits of the AND mask and takes the rest from the OR mask: (0x12 & 0xF2)
    // | (0x25 & 0x0D) = 0x12 | 0x05 = 0x17.
    EXPECT_EQ(server.reg(0x0104), (0x0012 & 0x00F2) | (0x0025 & ~0x00F2));
}

TEST_P(LinkToLibmodbus, ExceptionReplyForRegistersOutsideTheMap)
{
    // 0x0200 lies past 0x017F, so libmodbus sends exception 2. The caller's words must keep
    // 0x5A5A. The write at 0x01FF also falls outside the map.
    QList<quint16> values(2, 0x5A5A);
    EXPECT_FALSE(link.ReadHoldingRegisters(1, 0x0200, values, &rs));
    EXPECT_EQ(rs.ResponseError, kmeIllegalDataAddress_Fatal);
    EXPECT_EQ(rs.ExceptionCode, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
    EXPECT_EQ(values, QList<quint16>(2, 0x5A5A));
    EXPECT_FALSE(link.WriteMultipleRegisters(1, 0x01FF, quint16(1), &rs));
    EXPECT_EQ(rs.ResponseError, kmeIllegalDataAddress_Fatal);
}

// Only RTU frames carry a CRC.
class RtuLinkToLibmodbus : public LinkToLibmodbus
{
};

TEST_P(RtuLinkToLibmodbus, InvertedCrcIsRefusedByAStandardDevice)
{
    // The inverted check makes our CRC wrong. libmodbus drops the frame and sends nothing, so the
    // link sees no response.
    rs.Options = kmoAutoIgnoreError | kmoInvertErrorCheck;
    QList<quint16> values(2, 0);
    EXPECT_FALSE(link.ReadHoldingRegisters(1, 0x0100, values, &rs));
    EXPECT_TRUE(server.refused);
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
}

TEST_P(RtuLinkToLibmodbus, OtherDeviceAddressIsIgnoredByTheDevice)
{
    QList<quint16> values(2, 0);
    // The server serves device 1 only and ignores this frame. Its one counted request shows the
    // link tried once.
    EXPECT_FALSE(link.ReadHoldingRegisters(2, 0x0100, values, &rs));
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
}

std::string mediumName(const ::testing::TestParamInfo<TKroModbus_Medium> &info)
{
    switch (info.param) {
    case kmmModbusRtu: return "Rtu";
    case kmmTcpIp: return "RtuOverTcp";
    default: return "ModbusTcp";
    }
}

// The link tests run over all three media; the two RTU-only tests skip kmmModbusTcp.
INSTANTIATE_TEST_SUITE_P(Media, LinkToLibmodbus, ::testing::Values(kmmModbusRtu, kmmTcpIp, kmmModbusTcp), mediumName);
INSTANTIATE_TEST_SUITE_P(Media, RtuLinkToLibmodbus, ::testing::Values(kmmModbusRtu, kmmTcpIp), mediumName);

// ---- Requests as libmodbus's client builds them -----------------------------------------------

struct ClientCase
{
    const char *name;
    std::function<void(modbus_t *)> libmodbus;
    std::function<void(TKroModbus &, TKroModbus_RequestSettings *)> ours;
};

void PrintTo(const ClientCase &c, std::ostream *os)
{
    *os << c.name;
}

// 0xFFFF, 0x8000 and 0x0102 check high bits and byte order in the written frame.
const quint16 kValues13[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFFFF, 0x8000, 0x0102};

const ClientCase kClientCases[] = {
    {"ReadTwo", [](modbus_t *c) { quint16 d[2]; modbus_read_registers(c, 0x0100, 2, d); },
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         quint16 d[2];
         l.ReadHoldingRegisters(1, 0x0100, d, rs);
     }},
    {"Read125", [](modbus_t *c) { quint16 d[125]; modbus_read_registers(c, 0x2520, 125, d); },
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         quint16 d[125];
         l.ReadHoldingRegisters(1, 0x2520, d, rs);
     }},
    {"WriteThirteen", [](modbus_t *c) { modbus_write_registers(c, 0x0D00, 13, kValues13); },
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { l.WriteMultipleRegisters(1, 0x0D00, kValues13, rs); }},
    {"WriteSingle", [](modbus_t *c) { modbus_write_register(c, 0x000A, 0x1234); },
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { l.WriteSingleRegister(1, 0x000A, 0x1234, rs); }},
    {"Coil", [](modbus_t *c) { modbus_write_bit(c, 0x0013, 1); },
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { l.WriteSingleCoil(1, 0x0013, true, rs); }},
    {"MaskWrite", [](modbus_t *c) { modbus_mask_write_register(c, 0x0004, 0x00F2, 0x0025); },
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { l.MaskWriteRegister(1, 0x0004, 0x00F2, 0x0025, rs); }},
};

class SameRequestAsLibmodbus : public ::testing::TestWithParam<std::tuple<ClientCase, TKroModbus_Medium>>
{
};

TEST_P(SameRequestAsLibmodbus, Bytes)
{
    const auto &[c, medium] = GetParam();
    SocketPair pair;
    // The client writes its request to the socket and times out waiting for a reply. The request
    // bytes stay in the pair for readAll.
    modbus_t *client = newContext(medium != kmmModbusTcp, pair.libmodbusEnd());
    c.libmodbus(client);
    modbus_free(client);
    const QByteArray theirs = pair.readAll();
    // 8 bytes is the shortest request here: an RTU read of address, function, start, count and
    // CRC.
    ASSERT_GE(theirs.size(), 8);

    ManualWaiter waiter;
    auto fake = std::make_shared<FakeTransport>(waiter);
    TKroModbus link(waiter);
    link.setTransportFactory([&](LinkMedium) { return fake; });
    TKroModbus_Settings s;
    s.Medium = medium;
    ASSERT_TRUE(link.Open(s));
    // Make our transaction id the one libmodbus chose.
    const quint16 tid = quint16((quint8(theirs.at(0)) << 8) | quint8(theirs.at(1)));
    TKroModbus_RequestSettings rs;
    rs.MaxAttempts = 1;
    rs.Options = kmoAutoIgnoreError;
    rs.Cancel = nullptr;
    // Throwaway reads with a cancel flag set beforehand move our transaction counter until it
    // equals libmodbus's. The later check of exactly one written frame relies on these cancelled
    // requests sending nothing.
    if (medium == kmmModbusTcp) {
        bool cancel = true;
        TKroModbus_RequestSettings skip;
        skip.Cancel = &cancel;
        while (link.TransactionIdentifier() != tid) {
            quint16 d[1];
            link.ReadHoldingRegisters(1, 0, d, &skip);
        }
    }
    c.ours(link, &rs);
    ASSERT_EQ(fake->written().size(), 1);
    // Comparing hex strings makes a mismatch readable byte by byte.
    EXPECT_EQ(toHex(fake->written().at(0)), toHex(theirs));
}

// Six cases on two media give twelve tests named like "ReadTwoTcp".
INSTANTIATE_TEST_SUITE_P(Requests, SameRequestAsLibmodbus,
                         ::testing::Combine(::testing::ValuesIn(kClientCases),
                                            ::testing::Values(kmmModbusRtu, kmmModbusTcp)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == kmmModbusTcp ? "Tcp" : "Rtu");
                         });

} // namespace
