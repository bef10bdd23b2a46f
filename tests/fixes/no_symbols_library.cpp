// A shared library that holds none of the functions the engine looks for: put under the
// name of a media library ahead of the real one, it stands for an installation where that
// library is broken or of another version.
extern "C" {
int morvanta_no_symbols_here = 0;
}
