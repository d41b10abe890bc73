#pragma once
// The whole trading game: creates its state and runs the frame loop until
// Escape (or EndProgram). The caller has chosen the backend and the folder.
void RunStarhaulProgram();
