// The README's configurations of the project's build folders, as written: each one of a
// folder sets every option of CMakeLists.txt, the build type, the install prefix and whatever
// another one of that folder sets, so that the README's blocks, run in any order, build and
// install what each says (a cached prefix of the private-prefix block must not send the root
// install there).

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Names = std::set<std::string>;

std::string Read(const std::string& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The commands of the README's sh blocks that run in the clone's root, continuation lines
// joined; a block's commands after a "cd" run elsewhere and are left out.
std::vector<std::string> RootCommands(const std::string& readme)
{
    std::vector<std::string> commands;
    std::istringstream in(readme);
    bool inBlock = false;
    bool elsewhere = false;
    std::string command;
    for (std::string line; std::getline(in, line);) {
        if (!inBlock) {
            inBlock = line == "```sh";
            elsewhere = false;
            continue;
        }
        if (line == "```") {
            inBlock = false;
            continue;
        }
        if (line.rfind("cd ", 0) == 0)
            elsewhere = true;
        const bool continues = !line.empty() && line.back() == '\\';
        command += continues ? line.substr(0, line.size() - 1) : line;
        if (continues)
            continue;
        if (!elsewhere)
            commands.push_back(command);
        command.clear();
    }
    return commands;
}

TEST(ReadmeCommands, EveryConfigurationOfABuildFolderSetsAllThatAnotherOneSets)
{
    const std::string source(VONK_SOURCE_DIR);
    Names options;
    const std::string lists = Read(source + "/CMakeLists.txt");
    const std::regex option(R"(\noption\(([A-Z_]+) )");
    for (auto it = std::sregex_iterator(lists.begin(), lists.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[1]);
    ASSERT_TRUE(options.count("VONK_BUILD_TESTS") && options.count("VONK_FUZZ"));

    // The settings of each configuration, by its folder.
    std::map<std::string, std::vector<std::pair<std::string, Names>>> configurations;
    const std::regex configure(R"(^cmake -S \. -B (\S+) (.*))");
    const std::regex setting(R"(-D([A-Za-z_]+)=)");
    for (const std::string& command : RootCommands(Read(source + "/README.md"))) {
        std::smatch match;
        if (!std::regex_search(command, match, configure))
            continue;
        const std::string arguments = match[2];
        Names settings;
        for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), setting); it != std::sregex_iterator(); ++it)
            settings.insert((*it)[1]);
        configurations[match[1]].emplace_back(command, settings);
    }
    ASSERT_GE(configurations["build"].size(), 2u) << "the README's install blocks configure build";

    for (const auto& [folder, ofFolder] : configurations) {
        Names wanted = options;
        wanted.insert({"CMAKE_BUILD_TYPE", "CMAKE_INSTALL_PREFIX"});
        for (const auto& configuration : ofFolder)
            wanted.insert(configuration.second.begin(), configuration.second.end());
        for (const auto& [command, settings] : ofFolder) {
            std::string missing;
            for (const std::string& name : wanted)
                missing += settings.count(name) ? "" : " " + name;
            EXPECT_EQ(missing, "") << "the README's configuration of " << folder << " leaves as it was:" << missing
                                   << "\n  " << command;
        }
    }
}

}  // namespace
