"""Runs a command with its output on a pseudo-terminal, and appends that output to a log file as
it comes:

    ptylog.py LOG PIDFILE COMMAND [ARGUMENTS...]

Orca writes its debug file through a buffered Python file, which to a plain file is written in
blocks several KB behind what Orca said, and to a terminal line by line. The command's process id
goes to PIDFILE as soon as it runs, so that the caller can end it by its pid. Exits with the
command's status once the command has ended and its output has been read."""

import os
import select
import subprocess
import sys
import tty


def start_on_pty(command):
    """Starts command with its standard output and error on a new raw pty; returns the process
    and the pty's reading end."""
    reading_end, terminal = os.openpty()
    tty.setraw(terminal)
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=terminal, stderr=terminal)
    os.close(terminal)
    return process, reading_end


def write_pid(path, pid):
    # Written aside and renamed into place: a caller polling for the file never reads half of it.
    with open(path + '.tmp', 'w') as file:
        file.write(str(pid))
    os.rename(path + '.tmp', path)


def copy_output(reading_end, log, process):
    """Copies what arrives on the pty to log until the pty is closed, or the process has ended
    with nothing left to read."""
    while True:
        readable, _, _ = select.select([reading_end], [], [], 0.3)
        if readable:
            try:
                data = os.read(reading_end, 65536)
            except OSError:  # EIO: every process holding the terminal has closed it
                data = b''
            if not data:
                return
            log.write(data)
        elif process.poll() is not None:
            return


def main():
    log_path, pid_path, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(log_path, 'ab', buffering=0) as log:
        process, reading_end = start_on_pty(command)
        write_pid(pid_path, process.pid)
        copy_output(reading_end, log, process)
    sys.exit(process.wait())


if __name__ == '__main__':
    main()
