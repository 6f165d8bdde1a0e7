// A C++ process that starts and ends, linked with the shared C++ library as tolvane-cli is.
#include <string>

int main(int argc, char **)
{
    // One use of the library, so the linker keeps it.
    return static_cast<int>(std::to_string(argc).size()) - 1;
}
