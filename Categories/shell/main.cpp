/*
 * Hands the command line to PLQMain::Main, whose result becomes the exit code.
 */
#include "Categories/shell/startup/PLQMain.h"

int main(int argc, char **argv) { return PLQMain::Main(argc, argv); }
