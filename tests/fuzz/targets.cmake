# Every fuzz target: fuzz_target(NAME DEPS...). The source is tests/fuzz/NAME.cpp and
# its seed corpus tests/fuzz/corpus/NAME/. Included by the fuzz build (libFuzzer)
# and by the test build, which replays the corpus.
fuzz_target(lzss_decode brovel_foundation)
fuzz_target(sealed_load brovel_foundation)
fuzz_target(cdbd_load brovel_foundation)
fuzz_target(archive_open_read brovel_foundation)
fuzz_target(csv_parse brovel_foundation)
fuzz_target(packed_table_load brovel_foundation)
fuzz_target(picture_load brovel_loader_codecs)
fuzz_target(save_file_read brovel_scenario)
fuzz_target(global_save_load brovel_scenario)
fuzz_target(sound_decode brovel_runtime)
fuzz_target(font_file_load brovel_scene)
