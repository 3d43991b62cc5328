'use strict';

const { Server } = require('socket.io');

const refusal = (message, code) => Object.assign(new Error(message), { data: { code } });

// Socket.IO on the same origin, WebSocket only. The access token comes from the handshake's
// auth payload {token} and nowhere else (never from the URL); a bad or expired one is
// refused with connect_error.
class Realtime {
  constructor(httpServer, { store, tokens }) {
    this.refuseUntil = 0;
    this.io = new Server(httpServer, {
      path: '/socket.io/',
      transports: ['websocket'],
      serveClient: false,
    });
    this.io.use((socket, next) => {
      if (Date.now() < this.refuseUntil) {
        next(refusal('Live updates are unavailable right now. Try again shortly.', 'SOCKET_REFUSED'));
        return;
      }
      const auth = socket.handshake.auth || {};
      try {
        const claims = tokens.verifyAccess(auth.token);
        const user = store.userById(claims.sub);
        if (!user || !user.active) throw refusal('Your account is no longer active.', 'ACCOUNT_DISABLED');
        socket.data.userId = user._id;
        next();
      } catch (error) {
        next(refusal(error.message, error.code || 'UNAUTHORIZED'));
      }
    });
  }

  emit(event, payload = {}) {
    this.io.emit(event, payload);
  }

  connectedCount() {
    return this.io.of('/').sockets.size;
  }

  // Closes every connection as a server restart would; gives how many were open.
  dropAll() {
    const count = this.connectedCount();
    this.io.disconnectSockets(true);
    return count;
  }

  refuseFor(seconds) {
    this.refuseUntil = Date.now() + seconds * 1000;
  }

  close() {
    this.io.close();
  }
}

module.exports = { Realtime };
