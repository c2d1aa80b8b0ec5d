// The main of the one-definition check's link: it calls nothing, so no engine code is reached
// and the link makes next to no code while it compares the types of every engine object.
int main() { return 0; }
