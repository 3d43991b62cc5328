/*
 * Records each new transport as its ownership passes out; the factory must not outlive this
 * object.
 */
#include "support/fakesockettransport.h"

SocketTransportFactory FakeSocketTransports::factory()
{
    return [this] {
        auto transport = std::make_unique<FakeSocketTransport>();
        m_created.append(transport.get());
        return transport;
    };
}
