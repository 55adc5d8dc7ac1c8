// The video platform's OAuth 2 server for the sign-in tests, on 127.0.0.1:
//   node oauthpeer.mjs PORT LOGFILE
// Prints "listening" once it serves. Every token request is appended to LOGFILE as one JSON line:
// its grant type, whether it carried a PKCE verifier, its code or refresh token, and the refresh
// token the answer hands out. A verifier that does not match the challenge is refused by the server.
import { OAuth2Server } from 'oauth2-mock-server';
import { appendFileSync } from 'node:fs';

const [port, log] = process.argv.slice(2);
const server = new OAuth2Server();
await server.issuer.keys.generate('RS256');
server.service.on('beforeResponse', (response, req) => {
  const body = req.body ?? {};
  appendFileSync(log, JSON.stringify({
    grant_type: body.grant_type,
    code_verifier: body.code_verifier !== undefined,
    code: body.code,
    refresh_token_sent: body.refresh_token,
    refresh_token: response.body.refresh_token,
    status: response.statusCode,
  }) + '\n');
});
await server.start(Number(port), '127.0.0.1');
console.log('listening');
process.on('SIGTERM', async () => { await server.stop(); process.exit(0); });
