#pragma once

#include <QByteArray>

class QTcpSocket;
class QWebSocket;

// Writes a text message to a plugin connection as one WebSocket frame, straight to the kernel while
// the connection holds nothing unsent: Qt's own path buffers the frame, then arms and disarms the
// socket's write notifier, waking the event loop twice for every message. The bytes are those Qt
// sends for a message that fits in one frame.
class PluginFrameWriter
{
public:
    // The TCP connection the server accepted and turned into the WebSocket; forgotten when the
    // WebSocket goes. Only the thread of both may write.
    static void adopt(QWebSocket *socket, QTcpSocket *connection);
    // Sends the UTF-8 text as one final, unmasked text frame; false when it must take Qt's path
    // (nothing of it was written): no adopted connection, another thread, not connected, bytes of
    // Qt's still waiting, or a text Qt would split into several frames.
    static bool sendText(QWebSocket *socket, const QByteArray &utf8);
};
