// quorvale-server: the online services host (see server/ServerCommand.h for the commands).
#include "server/ServerCommand.h"

int main(int argc, char** argv) { return server::RunServerCommand(argc, argv); }
