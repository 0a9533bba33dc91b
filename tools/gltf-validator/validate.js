// Validates one glTF file with the Khronos validator and prints the counts of its report, one
// "name value" a line, then each message of the report, "severity code pointer message":
//   node validate.js pot.glb
// Exits 0 when the file was read and validated (whatever the report says), 2 when it could not be.
'use strict';
const fs = require('fs');
const validator = require('gltf-validator');

const file = process.argv[2];
if (!file) {
  console.error('usage: node validate.js FILE.glb');
  process.exit(2);
}
const severities = ['error', 'warning', 'info', 'hint'];
validator.validateBytes(new Uint8Array(fs.readFileSync(file)), { maxIssues: 100 })
  .then((report) => {
    const issues = report.issues;
    console.log(`errors ${issues.numErrors}`);
    console.log(`warnings ${issues.numWarnings}`);
    console.log(`infos ${issues.numInfos}`);
    console.log(`hints ${issues.numHints}`);
    for (const m of issues.messages) console.log(`${severities[m.severity]} ${m.code} ${m.pointer || '-'} ${m.message}`);
  })
  .catch((error) => {
    console.error(`cannot validate ${file}: ${error}`);
    process.exit(2);
  });
