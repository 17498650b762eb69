// A game as `--serve` plays it for a page: recorded into the directory
// when there is one. A player in a browser did not ask for the recording,
// so a recording that cannot be made or kept does not end the game: each
// failure is said in the server's log under the game's number, with why,
// and the game goes on unrecorded. What was written stays, in whole lines;
// a file without one whole line is removed.
#pragma once

#include "app/recording_directory.h"
#include "frontends/web/game_body.h"

namespace gourd::app {

// `directory` may be null (nothing recorded); it must outlive the server.
web::GameBody servedGame(RecordingDirectory* directory);

}  // namespace gourd::app
