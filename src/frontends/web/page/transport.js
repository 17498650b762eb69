'use strict';
// How the page reaches its game, as the server that sent the page says: a
// WebSocket to that server. The static site carries its own transport.js
// instead (site/transport.js), which says the game is the page's own.
const GOURD_TRANSPORT = 'server';
