#pragma once

namespace pelko {

// The application value: creates the shared state, the first main window and the menu commands.
class PelkoApp {
public:
    static int run(int argc, char** argv);
};

}  // namespace pelko
