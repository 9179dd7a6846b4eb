#pragma once
// The record of a kind as its default constructor fills it, made once for the run: an item made
// (a map's read makes one for each of its items) copies it, member by member, in place of filling
// a record from the defaults afresh. Only for records filled from the factory values alone, which
// never change while the program runs (not from a translated text, such as a note's title).
template <class Record>
const Record& FactoryRecord()
{
    static const Record record;
    return record;
}
