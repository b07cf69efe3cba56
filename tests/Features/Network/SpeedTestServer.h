#pragma once

#include "Features/Network/LoopbackHttpServer.h"

// The speed-test service's three paths on loopback: "/__down?bytes=N" answers
// N zero bytes, "/__up" takes a body; every answer carries `ray` as CF-RAY.
class SpeedTestServer : public LoopbackHttpServer {
public:
    SpeedTestServer();

    QByteArray ray = "8f1e2d3c4b5a6978-fra";
    int failingStatus = 0; // answers every request with it when set
};
