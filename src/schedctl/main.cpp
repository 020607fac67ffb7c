/*
 * Runs schedctl on the arguments after the program name, with the import and html commands added.
 */
#include "schedctl/output_commands.h"
#include "schedctl/schedctl.h"

#include <iostream>

int main(int argc, char **argv)
{
    return runSchedctl(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
        outputcommands::schedctlCommands());
}
