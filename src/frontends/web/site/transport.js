'use strict';
// How the page reaches its game on the static site (tools/web-site.sh puts
// this in the place of the served page's transport.js): the game is the
// page's own, in game.js and game.wasm beside it.
const GOURD_TRANSPORT = 'local';
