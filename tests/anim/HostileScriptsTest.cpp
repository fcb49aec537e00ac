#include "anim/Commands.h"
#include "anim/ScriptFixture.h"

#include <random>

namespace larkmead::test {
namespace {

using HostileScriptsTest = ScriptTest;

TEST_F(HostileScriptsTest, RunawayScriptsAreReportedAndEnd) {
    Define("ping", "<load animation='pong'/>");
    Define("pong", "<load animation='ping'/>");
    const auto forever = [](const std::string& body) {
        return "<start-loop count='0'/>" + body + "<end-loop/>";
    };
    const std::pair<std::string, const char*> cases[] = {
        {forever(""), "without ever waiting"},
        {"<load-after animation='main'/>", "without ever waiting"},
        {"<load animation='ping'/>", "cannot load itself"},
        {"<play animation='main'/><play animation='main'/>", "nested too deeply"},
        {forever("<add id='o' image='red'/><set-layer id='o'/>"), "nested too deeply"},
        {forever("<add id='o' image='red'/><remove id='o'/>"), "too many objects"},
        {forever("<add-rect width='4000' height='4000'/>"), "no room for a picture"},
        {"<add-rect width='2000000000' height='-5'/>", "no room for a picture"},
        {"<define name='v' value='%s..'/>" + forever("<format name='v' template='v' string='v'/>"),
         "without ever waiting"},
    };
    for (const auto& [commands, warning] : cases) {
        SCOPED_TRACE(commands);
        const LogCapture log;
        EXPECT_THAT(Play(commands).TakeNotes(), testing::EndsWith("end"));
        EXPECT_THAT(log.Warnings(), testing::HasSubstr(warning));
    }
}

// A script that does end is never cut short, however much it does in one go: what is left runs at the next
// updates, and the host hears of the end only when it comes.
TEST_F(HostileScriptsTest, LongScriptsThatEndRunToTheirEndOverSeveralUpdates) {
    const std::pair<std::string, int> cases[] = {
        {"<define name='n' value='0'/><start-loop count='40000'/><add name='n' value='1'/>"
         "<add name='n' value='0'/><add name='n' value='0'/><end-loop/>",
         40000},
        {"<define name='n' value='0'/><start-loop count='300'/><start-loop count='1000'/>"
         "<add name='n' value='1'/><end-loop/><end-loop/>",
         300000},
        // Endless, but it can stand still, so it is no runaway.
        {"<define name='n' value='0'/><start-loop count='0'/><add name='n' value='1'/>"
         "<pause time='1' if='0'/><equal-to name='done' value1='n' value2='250000'/><break if='done'/>"
         "<end-loop/>",
         250000},
    };
    for (const auto& [commands, passes] : cases) {
        SCOPED_TRACE(commands);
        const LogCapture log;
        ScriptProbe& host = Play(commands + "<mark m='after'/>");
        EXPECT_EQ(host.TakeNotes(), "");
        int updates = 0;
        std::string notes;
        while (notes.empty() && updates < 100) {
            Tick();
            notes = host.TakeNotes();
            ++updates;
        }
        EXPECT_EQ(notes, "after end");
        EXPECT_EQ(std::stod(host.GetVariable(L"n")), passes);
        EXPECT_THAT(log.Warnings(), testing::HasSubstr("goes on at the next update"));
        EXPECT_THAT(log.Warnings(), testing::Not(testing::HasSubstr("without ever waiting")));
    }
}

// Under the sanitizers this finds overflows and dangling objects; without them, crashes and hangs.
TEST_F(HostileScriptsTest, RandomScriptsDoNoHarm) {
    AddFont(L"");
    std::vector<std::wstring_view> tags = {L"add", L"add", L"add-rect", L"play", L"pause", L"load"};
    for (auto table : {GetLookCommands(), GetMotionCommands(), GetObjectLayerCommands()})
        for (const ObjectCommand& command : table)
            tags.push_back(command.tag);
    for (auto table : {GetLayerCommands(), GetVariableCommands()})
        for (const PlainCommand& command : table)
            tags.push_back(command.tag);
    const std::vector<const wchar_t*> numberKeys = {
        L"x",           L"y",          L"z",     L"dx",     L"dy",       L"speed", L"accel",  L"accel-vert",
        L"decay-horiz", L"decay",      L"horiz", L"width",  L"height",   L"angle", L"factor", L"scale",
        L"opacity",     L"frame",      L"rate",  L"cycles", L"min",      L"max",   L"timer",  L"cols",
        L"rows",        L"interval",   L"x1",    L"y2",     L"velocity", L"value", L"value1", L"batch",
        L"radius",      L"timer-init", L"rand",  L"red"};
    const std::vector<const wchar_t*> numbers = {L"0",
                                                 L"1",
                                                 L"-1",
                                                 L"3",
                                                 L"0.5",
                                                 L"40",
                                                 L"v",
                                                 L"2147483647",
                                                 L"-2147483648",
                                                 L"268435456",
                                                 L"0.000000000000000000000000000001",
                                                 L"9999999999999999999999999999999999999999999"};
    const std::vector<const wchar_t*> ids = {L"a", L"b", L"c"};

    std::mt19937 random(1);
    const auto pick = [&](const auto& choices) { return choices[random() % choices.size()]; };
    for (int round = 0; round < 60; ++round) {
        ScriptProbe& host = Play("");
        for (const wchar_t* name : {L"main", L"child"}) {
            ScriptElements& commands = GetAnimationScript(name).elements = {};
            for (int i = 0; i < 120; ++i) {
                AttributeMap command = {{kTagKey, std::wstring(i % 12 == 0 ? L"add" : pick(tags))},
                                        {L"name", L"v"},
                                        {L"time", L"1"},
                                        {L"lookup", L"0"},
                                        {L"animation", name[0] == L'm' ? L"child" : L"none"},
                                        {pick(std::array{L"image", L"image", L"text", L"template"}), L"red"}};
                for (const wchar_t* key : {L"id", L"to", L"with", L"target", L"id1", L"id2"})
                    if (random() % 4 != 0)
                        command[key] = pick(ids);
                for (const wchar_t* key : numberKeys)
                    if (random() % 3 == 0)
                        command[key] = pick(numbers);
                commands.push_back({command});
            }
        }
        host.Restart();
        for (int frame = 0; frame < 3; ++frame) {
            Tick(5);
            Draw(mApp);
            MouseMove(mApp, frame, 5);
        }
    }
}

} // namespace
} // namespace larkmead::test
