/*
 * Enters the application through `run`, which does not return.
 */
#include "src/lib/run.hpp"

int main() { zarim::run(); }
