#pragma once

// The stored form of the user's word list: the words in order with one "|" between
// neighbours, no escaping and no count. The keys never type "|", so no word holds one.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/OrderedMap.h"

// The most words of a stored list that the app takes, and the most units of each: what
// the word entry lets the user type. A list changed outside the app may hold more, or
// longer ones; the file keeps them until the user changes the list.
inline constexpr size_t kMostStoredWords = 10000;
inline constexpr int kLongestWord = 40;

// The words of a stored value, at most mostWords of them (the rest is not read). The
// empty value holds no words; otherwise every "|" separates two words, so "A||B" and a
// "|" at either end yield empty words.
StringList splitStoredWords(const std::string& value, size_t mostWords = SIZE_MAX);

// The stored value of words; an empty list gives the empty string.
std::string joinStoredWords(const StringList& words);

// Where words holds the rank-th (from 0) occurrence of word, or its last one when it
// holds fewer; -1 when it holds none. It finds a word again in a list that another copy
// of the app has changed since the word was chosen.
int32_t findOccurrence(const StringList& words, const std::string& word, int32_t rank);
