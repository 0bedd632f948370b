rem Commands this machine runs at every start
echo The system has started.

