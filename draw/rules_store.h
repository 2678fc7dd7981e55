#pragma once
// Where the rules live between sessions: one file per user, in the table text format the class
// lists use. Each class list has a line with its file's name, then one line for "Neue Partner",
// one per rule and one per group of its kept draws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "draw/group_rules.h"

constexpr char kGroupRulesFile[] = "regeln.txt";
// Far more than the rules and last draws of every class a teacher has.
constexpr uint64_t kMaxGroupRulesBytes = 4u << 20;

std::string FormatGroupRules(const GroupRules& rules);
// Nothing when the text is no rules file of ours, or a broken one.
std::optional<GroupRules> ParseGroupRules(std::string_view text);
