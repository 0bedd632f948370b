#include "core/main_flow.h"

int main(int argc, char** argv) { return VelmoradMain(argc, argv); }
