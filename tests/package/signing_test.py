"""The signing step of the Windows build, with a throw-away self-signed
publisher's certificate: sign.sh signs the program, make_msi.sh with a
signer builds an MSI around it and signs that; both signatures verify
(osslsigncode), and in a fresh Wine prefix the signed MSI installs with
msiexec, the installed program is the signed one, starts, shows its window
and ends with Esc, and the MSI removes it.

  signing_test.py --exe delenie.exe --sign sign.sh --make-msi make_msi.sh
                  --wxs delenie.wxs --shipped SHIPPED_DIR --version 1.0.0
                  --arch x64|x86 --strip STRIP --homepage URL --work DIR"""

import argparse
import os
import shutil
import subprocess
import sys

from e2e.desktop_session import check, run_test, wait_for
from msi_test import WineMachine

PUBLISHER = "Test publisher of delenie"


def make_certificate(folder):
    """A self-signed code-signing certificate in a password-protected PKCS#12
    file, as a publisher's would come; (pfx, password file, certificate)."""
    key, certificate = os.path.join(folder, "key.pem"), os.path.join(folder, "certificate.pem")
    pfx, password = os.path.join(folder, "publisher.pfx"), os.path.join(folder, "password")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                    "-days", "2", "-subj", f"/CN={PUBLISHER}", "-addext", "extendedKeyUsage=codeSigning",
                    "-addext", "keyUsage=digitalSignature"], check=True, capture_output=True)
    with open(password, "w", encoding="ascii") as out:
        out.write("throw-away\n")
    subprocess.run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", certificate, "-out", pfx,
                    "-passout", f"file:{password}"], check=True, capture_output=True)
    return pfx, password, certificate


def verifies(path, certificate, homepage):
    """The signature verifies, is the publisher's and names the homepage."""
    done = subprocess.run(["osslsigncode", "verify", "-CAfile", certificate, "-in", path], capture_output=True,
                          text=True)
    return done.returncode == 0 and PUBLISHER in done.stdout and f"URL description: {homepage}\n" in done.stdout


def test(args):
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    pfx, password, certificate = make_certificate(work)
    # What the build configures from DELENIE_SIGNING_PFX and the rest.
    signer = os.path.join(work, "sign_as_publisher.sh")
    with open(signer, "w", encoding="utf-8") as out:
        out.write(f'exec sh "{args.sign}" "{pfx}" "{password}" "" "{args.homepage}" "$1"\n')

    program = os.path.join(work, "delenie.exe")
    shutil.copy(args.exe, program)
    check(not verifies(program, certificate, args.homepage), "the unsigned program verifies")
    subprocess.run(["sh", signer, program], check=True)
    check(verifies(program, certificate, args.homepage), "the signed program does not verify")
    msi = os.path.join(work, "delenie.msi")
    subprocess.run(["sh", args.make_msi, args.wxs, program, args.shipped, args.version, args.arch, args.strip, msi,
                    signer], check=True)
    check(verifies(msi, certificate, args.homepage), "the signed MSI does not verify")
    print(f"signed and verified: {program}, {msi}")

    machine = WineMachine(os.path.join(work, "wine"))
    try:
        code, _ = machine.run("msiexec", "/i", msi, "/qn")
        check(code == 0, f"msiexec /i of the signed MSI: exit code {code}")
        installed = os.path.join(machine.program_files(args.arch), "Delenie", "delenie.exe")
        with open(installed, "rb") as got, open(program, "rb") as signed:
            check(got.read() == signed.read(), "the installed program is not the signed one")
        check(verifies(installed, certificate, args.homepage), "the installed program does not verify")

        process = subprocess.Popen(["wine", installed], env=machine.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            window = wait_for(lambda: machine.server.window_id("Delenie"), 60, "the signed program's window")
            machine.server.run("xdotool", "windowfocus", "--sync", str(window))
            machine.server.key("Escape")
            code = process.wait(timeout=20)
            check(code == 0, f"Esc: exit code {code}")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        print("the signed MSI installed; the signed program ran and ended with Esc")

        code, _ = machine.run("msiexec", "/x", msi, "/qn")
        check(code == 0 and not os.path.exists(installed), f"msiexec /x: exit code {code}")
    finally:
        machine.close()
    machine.remove()


def main():
    parser = argparse.ArgumentParser()
    for name in ("exe", "sign", "make-msi", "wxs", "shipped", "version", "strip", "homepage", "work"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--arch", required=True, choices=("x86", "x64"))
    args = parser.parse_args()
    return run_test(lambda: test(args))


if __name__ == "__main__":
    sys.exit(main())
