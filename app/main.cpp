// relatorios: the reports program of the tracking central.
#include "Program.h"

int main(int argc, char** argv)
{
    return rel::app::runProgram(argc, argv);
}
