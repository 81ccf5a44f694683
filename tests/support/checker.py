"""What the Python checks share: failures collected, each with what came back
and what was wanted, and a command line that runs one named check.

    run_check(CHECKS, add_arguments, call)
"""
import argparse


class Checker:
    """Collects failures, each with what came back and what was wanted."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, what, got=None, want=None):
        if not condition:
            message = what
            if got is not None or want is not None:
                message += "\n  got:  %r\n  want: %r" % (got, want)
            self.failures.append(message)
        return condition

    def finish(self, name):
        for failure in self.failures:
            print("FAIL:", failure)
        print("%s: %s" % (name, "failed" if self.failures else "passed"))
        return 1 if self.failures else 0


def run_check(checks, add_arguments, call):
    """Parses the options that add_arguments declares and the name of one of
    the checks, runs it as call(check_function, options, checker) and answers
    the exit code: 0 when nothing failed."""
    parser = argparse.ArgumentParser()
    add_arguments(parser)
    parser.add_argument("check", choices=sorted(checks))
    options = parser.parse_args()
    checker = Checker()
    call(checks[options.check], options, checker)
    return checker.finish(options.check)
