#pragma once

#include <QtGlobal>

// A TCP port on 127.0.0.1 that nothing listened on a moment ago, for a peer the test starts.
quint16 freeLoopbackPort();
