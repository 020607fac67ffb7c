/*
 * Runs schedctl on the arguments after the program name, standard streams and the output commands'
 * table.
 */
#include "app/outputs/output_commands.h"
#include "storage/schedctl/schedctl.h"

#include <iostream>

int main(int argc, char **argv)
{
    return runSchedctl(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
        outputcommands::schedctlCommands());
}
