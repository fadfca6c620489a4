// The game. Everything happens in the launcher, so that tests can link what runs here.
#include "flow/GameLauncher.h"

int main(int argc, char** argv) { return flow::RunGame(argc, argv); }
