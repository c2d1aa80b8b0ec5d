/*
 * Hands the player's table to the free packing function and returns its result.
 */
#include "scenario/glib_scenario.h"
#include "scenario/table_packer.h"

GResult GLibScenario::PackProjectTables(const char* archivePath) {
    return ::PackProjectTables(table_.Get(), archivePath);
}
