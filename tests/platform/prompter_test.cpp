/*
 * Tests that ScriptedPrompter, once installed through PrompterGuard, becomes Prompter::current. It
 * answers from its queue and records every prompt. Leaving the guard's scope makes a different
 * prompter current again.
 */
#include "platform/prompter.h"

#include <gtest/gtest.h>

namespace {

TEST(Prompter, ScriptedAnswersAndRecordsThroughTheCurrentPrompter)
{
    ScriptedPrompter scripted;
    {
        PrompterGuard guard(scripted);
        scripted.queueAnswer(PromptAnswer::No);
        EXPECT_EQ(Prompter::current().show("消しますか？", PromptIcon::Question, PromptButtons::YesNo),
            PromptAnswer::No);
        // An empty queue answers with the first button.
        EXPECT_EQ(Prompter::current().showMessage(57344, PromptIcon::Information, PromptButtons::OkCancel),
            PromptAnswer::Ok);
    }
    EXPECT_NE(&Prompter::current(), &scripted);
    ASSERT_EQ(scripted.prompts().size(), 2u);
    // The recorded prompts keep their order, and each holds its text, icon and buttons.
    EXPECT_EQ(scripted.prompts()[0],
        (ScriptedPrompter::Prompt { "消しますか？", PromptIcon::Question, PromptButtons::YesNo }));
    EXPECT_EQ(scripted.prompts()[1].text, "Plannora");
}

} // namespace
