// A library with thread-local data of its own, loaded by path: its block is
// made by the loader at the first touch, with malloc.

extern "C" {

thread_local char probeBlock[40];

void *ProbeTlsBlock()
{
    return probeBlock;
}

} // extern "C"
