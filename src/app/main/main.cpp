/*
 * Hands the arguments to modMain::Run and returns its exit code.
 */
#include "app/modMain.h"

int main(int argc, char** argv)
{
    return modMain::Run(argc, argv);
}
