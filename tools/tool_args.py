"""The command line the tool scripts share: --help (or -h) prints the script's usage and exits 0; an option
the script does not know, or more arguments than it takes, is refused with the usage and exit 2."""
import sys


def take_args(doc, positional=0, options=()):
    """The script's arguments: its positional ones (at most `positional`) and the options it names, each
    option taking the next argument. Exits for --help and for anything it does not take."""
    usage = (doc or "").strip()
    args, values = [], {}
    argv = sys.argv[1:]
    i = 0
    while i < len(argv):
        a = argv[i]
        if a in ("-h", "--help"):
            print(usage)
            sys.exit(0)
        if a in options and i + 1 < len(argv):
            values[a] = argv[i + 1]
            i += 2
            continue
        if a.startswith("-") or len(args) >= positional:
            sys.stderr.write("%s: cannot take %r\n\n%s\n" % (sys.argv[0], a, usage))
            sys.exit(2)
        args.append(a)
        i += 1
    return args, values
