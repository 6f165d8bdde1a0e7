/* A process that starts and ends: the floor of any program's run. */
int main(void)
{
    return 0;
}
