/*
 * Passes the command line to run and returns its exit code.
 */
#include "app/mainrun.h"

int main(int argc, char** argv) {
    return calendra::app::run(argc, argv);
}
