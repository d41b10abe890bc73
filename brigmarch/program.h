#pragma once
// The whole wargame: title, help, module menu, battles, until Escape on a
// screen (or EndProgram). The caller has chosen the backend and the folder.
void RunBrigmarchProgram();
