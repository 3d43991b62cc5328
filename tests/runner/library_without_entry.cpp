// Loads like the application library but offers none of its symbols.
extern "C" int somethingElse()
{
    return 7;
}
