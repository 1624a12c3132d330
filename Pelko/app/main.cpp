/*
 * Passes the command line to `PelkoApp::run`, whose result becomes the exit status.
 */
#include "Pelko/app/PelkoApp.h"

int main(int argc, char** argv) {
    return pelko::PelkoApp::run(argc, argv);
}
