// Entry of the shipped Tessaline window.

#include "app/Startup.h"

int main(int argc, char* argv[]) { return tessaline::RunWindowProgram(argc, argv); }
